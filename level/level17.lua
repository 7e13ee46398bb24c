-- Chapter 17: the other people's side: where both live, going back turns 夏族 into 外族.
intro = {
	{1, "这一章从外族的角度看。过去的外族，总数要超过一百九十万。"},
	{2, "现在只有一百八十万。多出来的外族……就是后来被叫作夏族的人？"},
	{1, "两族同城时，往过去看，夏族会变成外族。同住的人越多、越久，变得越多。"},
	{2, "鹿门的夏族要少于十万。他们去哪儿了？"},
	{1, "你来回答。还有：岚城的夏族超过七十五万，所有夏族超过一百二十万。"},
	{1, "赭原的外族要少于二十万，苍湾的外族要超过七十五万。苍湾在时间条的六格到八格闹过饥荒。"},
	{2, "六个目标。我需要一张纸。"},
}
outro = {
	{2, "过去的外族比现在多。很多后来的夏族，那时候叫外族。"},
	{1, "从现在起就把外族接回苍湾，他们会赶上苍湾的饥荒；过去多出来的外族，得由和外族同住的夏族“变”出来。"},
	{1, "那么，“夏族的源头”里，有外族。"},
	{2, "……我要重写第一章了。"},
	{1, "先把剩下的写完。"},
}
cities = {
	{"岚城", 300, 60, 0.5, 0},
	{"赭原", 540, 120, 0, 0.7},
	{"鹿门", 110, 80, 0.5, 0},
	{"渠口", 150, 240, 0.4, 0.4},
	{"苍湾", 380, 190, 0.2, 0.4},
	{"石埭", 530, 290, 0, 0.3},
	{"荻洲", 290, 300, 0.4, 0},
}
profiles = {
	{aggression = 0.006, mortality = 1, migrationspeed = 700},
	{aggression = -0.006, mortality = 1, migrationspeed = 700},
}
famines = {
	{city = 5, start = 0.6, stop = 0.8, rate = 0.97},
}
wincondition = {
	{city = 0, people = 2, cond = "gt", amt = 1.9},
	{city = 5, people = 2, cond = "gt", amt = 0.75},
	{city = 2, people = 2, cond = "lt", amt = 0.2},
	{city = 3, people = 1, cond = "lt", amt = 0.1},
	{city = 1, people = 1, cond = "gt", amt = 0.75},
	{city = 0, people = 1, cond = "gt", amt = 1.2},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"从外族那边看：两族同城时，往过去看，夏族会变成外族。",
	"先看鹿门：它的夏族要少于十万。",
}
hintroutes = {
	{from = 4, toward = 3, type = 1},
	{from = 1, toward = 7, type = 1},
	{from = 5, toward = 2, type = 2, drawn = 0.8},
}
