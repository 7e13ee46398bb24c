-- Chapter 5: timing: closing a route marks when a migration began.
intro = {
	{1, "第五章。档案给了两个数：过去的云墟，夏族多于六十万，少于八十万。"},
	{2, "一条路线一直开到最远的过去，送回去的人会不会太多？"},
	{1, "所以迁徙有开始的时候。路线要有一个起始时间。"},
	{1, "先拖动下方时间条上的游标，把时间定在某一刻。"},
	{1, "再按住那条路线，在路线上松开，它的起始时间就设在了这一刻。"},
	{2, "往过去看，路线到了起始时间就停下？"},
	{1, "对。往现在看，迁徙就是从那一刻开始的。是哪条路线、哪一刻，让档案的两个数来定。"},
}
outro = {
	{2, "过去的云墟，在六十万和八十万之间。这次迁徙有了开始的时刻。"},
	{1, "有了时间，历史才像历史。"},
	{2, "我的源头假说越来越可靠了！"},
	{1, "或者只是越来越复杂了。"},
}
cities = {
	{"青陂", 140, 200, 1.5, 0},
	{"云墟", 470, 110, 0.1, 0},
	{"白石", 330, 290, 0.3, 0},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 1170},
	{aggression = 0, mortality = 1, migrationspeed = 1170},
}
famines = {}
wincondition = {
	{city = 2, people = 1, cond = "gt", amt = 0.6},
	{city = 2, people = 1, cond = "lt", amt = 0.8},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"路线的起始时间，就是迁徙开始的那一刻：往过去看，路线到那里停下。",
	"先看云墟：它的夏族有下限，也有上限。",
}
hintroutes = {
	{from = 2, toward = 1, type = 1, closed = 0.3},
}
