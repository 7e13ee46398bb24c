-- Chapter 5: timing: closing a route marks when a migration began.
intro = {
	{1, "第五章。档案给了两个数：过去的云墟，夏族多于六十万，少于八十万。"},
	{2, "从云墟拖到青陂的话，路线会一直开到最远的过去，人就太多了。"},
	{1, "所以迁徙有开始的时候。路线要有一个起始时间。"},
	{1, "先拖动下方的时间条，把时间定在某一刻。"},
	{1, "再按住那条路线，在路线上松开，它的起始时间就设在了这一刻。"},
	{2, "往过去看，路线到了起始时间就停下？"},
	{1, "对。往现在看，迁徙就是从那一刻开始的。是哪一刻，把时间条拖到最右边，看看数字再定。"},
}
outro = {
	{2, "云墟七十万左右。这次迁徙大约开始于时间条的三成处。"},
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
