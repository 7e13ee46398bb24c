-- Chapter 15: a famine in a city of both peoples: leave before it, come back after it, apart.
intro = {
	{2, "麦丘，两族同住的城，又闹过饥荒。"},
	{1, "档案要过去的麦丘，夏族和外族都超过七十万。现在各只有六十万。"},
	{2, "两族同住会互相消耗，饥荒又会吞掉人……过去怎么会更多？"},
	{1, "想一想：饥荒那些年，麦丘的人在哪里？"},
	{1, "同一对城市，反方向再画一条，就接替了原来那条。第十三章你两个方向都画过。"},
	{2, "我先看饥荒在时间条的哪一段。"},
}
outro = {
	{2, "往现在看：饥荒之前，两族分头离开麦丘；饥荒过去，又都回来了。"},
	{1, "从现在起就把两族接回麦丘，他们会赶上麦丘的饥荒，还会在城里互相变少。"},
	{1, "你发现没有，这已经不像一个源头了。"},
	{2, "像一座被反复离开、又反复回来的城。"},
	{1, "下一章开始，你的论文要经受真正的考验。"},
}
cities = {
	{"麦丘", 320, 150, 0.6, 0.6},
	{"砂原", 520, 80, 0, 0.3},
	{"竹溪", 130, 90, 0.3, 0},
	{"枣林", 170, 260, 0.2, 0.1},
}
profiles = {
	{aggression = -0.004, mortality = 1, migrationspeed = 900},
	{aggression = -0.004, mortality = 1, migrationspeed = 900},
}
famines = {
	{city = 1, start = 0.3, stop = 0.6, rate = 0.97},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.7},
	{city = 1, people = 2, cond = "gt", amt = 0.7},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两族同住会互相消耗，饥荒又会吞掉人：饥荒那些年，让两族分头离开麦丘。",
	"先看麦丘的饥荒在时间条的哪一段，再看哪座城只有夏族、哪座只有外族。",
}
hintroutes = {
	{from = 3, toward = 1, type = 1, closed = 0.65},
	{from = 2, toward = 1, type = 2, closed = 0.65},
	{from = 1, toward = 3, type = 1, drawn = 0.65},
	{from = 1, toward = 2, type = 2, drawn = 0.65},
}
