-- Chapter 8: mortality: a people that grows or shrinks on its own.
intro = {
	{1, "这一章，夏族自己在变。往过去看，每一步夏族都会少一点。"},
	{2, "也就是说，往现在看，他们一直在增长？"},
	{1, "对。所以你送回去的人，越往过去越少。"},
	{2, "档案要鹤汀在四十万到五十万之间，桐渡超过二十万。"},
	{1, "别用现在的数字去算过去。目标说的，是最远的过去。"},
}
outro = {
	{2, "送回去八十万，到了过去只剩四十多万。"},
	{1, "这就是为什么过去的数字总是很小。人口是慢慢长出来的。"},
	{2, "那么源头也可能很小……"},
	{1, "小，但未必只有一个。"},
}
cities = {
	{"鹤汀", 150, 100, 0.2, 0},
	{"砚山", 450, 90, 1.6, 0},
	{"桐渡", 330, 270, 0.6, 0},
}
profiles = {
	{aggression = 0, mortality = 0.995, migrationspeed = 600},
	{aggression = 0, mortality = 1, migrationspeed = 600},
}
famines = {}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.4},
	{city = 1, people = 1, cond = "lt", amt = 0.5},
	{city = 3, people = 1, cond = "gt", amt = 0.2},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"夏族自己在增长：往过去看，送回去的人越来越少。",
	"先把游标拖到时间条的最右端，看鹤汀的数字。",
}
hintroutes = {
	{from = 1, toward = 2, type = 1, closed = 0.6},
}
