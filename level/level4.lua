-- Chapter 4: several targets, several routes.
intro = {
	{1, "第四章，目标不止一个了。按 Esc 打开简报，可以看到全部目标。"},
	{2, "四条！镜湖要夏族，望川要外族，柳汀的外族要少……"},
	{2, "石泉还得留下一点外族。"},
	{1, "每一条路线都要有理由。需要几条，就画几条。"},
	{1, "画错了，可以点右下角的撤销按钮，一次退回一步。"},
	{2, "镜湖缺夏族，望川缺外族。谁能补上？"},
	{1, "路线类型别选错。“双”会把两族都带走。"},
}
outro = {
	{2, "四个目标，全部达成！"},
	{1, "不错。这是我第一次说“不错”。"},
	{2, "老师，这说明夏族确实有一个源头吧？"},
	{1, "这说明你会画路线。源头的事，档案还没开口。"},
}
cities = {
	{"镜湖", 120, 90, 0.3, 0.2},
	{"望川", 330, 60, 0.4, 0.6},
	{"石泉", 530, 140, 0.8, 0.1},
	{"柳汀", 300, 260, 0.2, 0.7},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 600},
	{aggression = 0, mortality = 1, migrationspeed = 600},
}
famines = {}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.9},
	{city = 2, people = 2, cond = "gt", amt = 1.0},
	{city = 4, people = 2, cond = "lt", amt = 0.3},
	{city = 3, people = 2, cond = "gt", amt = 0.05},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"几个目标，几条路线：想清楚哪条路线管哪个目标。",
	"先按 Esc 看简报，数一数每座城要的是哪一族。",
}
hintroutes = {
	{from = 1, toward = 3, type = 1},
	{from = 2, toward = 4, type = 2},
}
