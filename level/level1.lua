-- Chapter 1: one route, one target.
intro = {
	{1, "知夏，你的论文第一章我看过了。题目很大：《夏族源流考》。"},
	{2, "岑老师！我想证明夏族自古就是一个民族，从一个地方来。"},
	{1, "那就从一条路线开始。档案说，过去的鹭汀，夏族超过一百万。"},
	{2, "可现在的鹭汀只有十五万人，大部分夏族住在栖云。"},
	{1, "所以他们是从鹭汀迁到栖云去的。在地图上按住鹭汀，拖到栖云松开，画一条路线。"},
	{1, "记住：时间条从左端的现在，走到右端的过去。从甲拖向乙的路线，往过去看，会把乙的人一步步送回甲。"},
	{2, "明白！画好以后往过去看，鹭汀的人就会变多。"},
	{1, "目标全部达成时，会出现提交按钮。随时按 Esc 可以重看目标：简报说的“最远的过去”，就是时间条的右端。"},
}
outro = {
	{2, "过去的鹭汀，一百多万夏族！第一章成立了！"},
	{1, "一条路线，一个数字。档案只说了人数，没说他们为什么走。"},
	{2, "那是下一章的事。"},
	{1, "下一章是一座要变空的城。别急着高兴。"},
}
cities = {
	{"栖云", 160, 150, 1.2, 0},
	{"鹭汀", 460, 200, 0.15, 0},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 600},
	{aggression = 0, mortality = 1, migrationspeed = 600},
}
famines = {}
wincondition = {
	{city = 2, people = 1, cond = "gt", amt = 1.0},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"一条路线，往过去看，把一座城的人送回另一座城。",
	"先看鹭汀：过去那里要有一百万以上的夏族。",
}
hintroutes = {
	{from = 2, toward = 1, type = 1},
}
unbreakable = {"步步"}
