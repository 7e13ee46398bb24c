-- Chapter 2: direction: a route brings people back from the city it points at.
intro = {
	{1, "第二章。档案说，过去的赤崖几乎没有夏族，不到二十五万。"},
	{2, "可赤崖现在是最大的城，有一百一十万夏族。"},
	{1, "那他们是从哪里来的？"},
	{2, "从苇渡或者霜桥搬过去的……所以我要从赤崖往外拖？"},
	{1, "想清楚方向。从甲拖向乙，是把乙的人送回甲。"},
	{1, "要让过去的赤崖少于二十五万，路线应该从别的城出发，拖向赤崖。"},
	{2, "从苇渡拖到赤崖：往过去看，赤崖的人就回到苇渡。"},
	{1, "画错了也不要紧：按住那条路线，拖到路线外面松开，它就删掉了。"},
}
outro = {
	{2, "过去的赤崖，夏族少了。原来大城也是后来才变大的。"},
	{1, "方向对了，结论才对。很多论文错就错在箭头画反了。"},
	{2, "老师，下一章是不是要出现外族了？"},
	{1, "外族住在别处。这两章的城里，没有他们。"},
}
cities = {
	{"赤崖", 330, 90, 1.1, 0},
	{"苇渡", 140, 240, 0.3, 0},
	{"霜桥", 500, 250, 0.4, 0},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 300},
	{aggression = 0, mortality = 1, migrationspeed = 300},
}
famines = {}
wincondition = {
	{city = 1, people = 1, cond = "lt", amt = 0.25},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"路线有方向：从甲拖向乙，往过去看，乙的人回到甲。",
	"先看赤崖：过去它的夏族要少，人要从它那里送走。",
}
hintroutes = {
	{from = 2, toward = 1, type = 1},
}
