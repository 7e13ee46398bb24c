-- Chapter 9: famine, mortality and timing together.
intro = {
	{2, "老师，我找到了！岚城，一座古城。我认为它就是夏族的源头。"},
	{1, "档案怎么说？"},
	{2, "过去的岚城夏族超过七十五万，溪口和梅岭都不到十五万。"},
	{1, "还有：所有夏族加起来要超过一百二十万。而岚城闹过饥荒。"},
	{2, "岚城自己的人，也得躲过那场饥荒……"},
	{1, "一条路线可以先把人送走，另一条再把人接回来。时刻由你来定。"},
}
outro = {
	{2, "岚城！过去的夏族大多在岚城！"},
	{1, "最先想到的，是从现在起就把溪口、梅岭的夏族接回岚城。可那样，他们会赶上岚城的饥荒。"},
	{1, "三条路线、一场饥荒，才让你的岚城成立。"},
	{2, "但它成立了。"},
	{1, "暂时成立。下一章，两族要见面了。"},
}
cities = {
	{"岚城", 300, 80, 0.3, 0},
	{"溪口", 120, 200, 0.8, 0},
	{"梅岭", 490, 210, 0.7, 0},
	{"渔湾", 320, 300, 0.5, 0},
}
profiles = {
	{aggression = 0, mortality = 0.997, migrationspeed = 500},
	{aggression = 0, mortality = 1, migrationspeed = 500},
}
famines = {
	{city = 1, start = 0.2, stop = 0.45, rate = 0.96},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.75},
	{city = 2, people = 1, cond = "lt", amt = 0.15},
	{city = 3, people = 1, cond = "lt", amt = 0.15},
	{city = 0, people = 1, cond = "gt", amt = 1.2},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"往过去看：饥荒之前，岚城的人先去别处；饥荒过后，别的城再把人送回岚城。",
	"先看岚城的饥荒在时间条的哪一段。",
}
hintroutes = {
	{from = 4, toward = 1, type = 1, closed = 0.2},
	{from = 1, toward = 2, type = 1, drawn = 0.45},
	{from = 1, toward = 3, type = 1, drawn = 0.45},
}
