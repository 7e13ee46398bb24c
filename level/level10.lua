-- Chapter 10: aggression: the other people thins ours where both live.
intro = {
	{1, "从这一章起，两族会互相影响。"},
	{1, "两族同住一城时，往过去看，外族会让夏族一年年变少。"},
	{2, "是外族……把他们赶走了？"},
	{1, "别急着下结论。换个方向读：往现在看，那座城的夏族在一年年变多。"},
	{2, "多出来的人，是从哪里来的？"},
	{1, "这正是要问的。先让过去的夏族总数超过九十万，苇塘的外族少于三十万。"},
	{1, "两族同住得越久，夏族越少。想办法让他们早点分开。"},
}
outro = {
	{2, "往过去看，夏族回到杏坞，两族分开，人数就保住了。"},
	{1, "最先想到的，是只把苇塘的外族送去杏坞。可栗川的夏族还和外族住在一起，往过去看照样越来越少。"},
	{1, "也就是说，往现在看，栗川的夏族是后来才和外族住到一起的。"},
	{2, "然后越来越多……老师，那些人原来是什么族？"},
	{1, "档案只记族名，不记人心。"},
}
cities = {
	{"栗川", 300, 150, 1.0, 0.8},
	{"苇塘", 520, 100, 0, 0.1},
	{"杏坞", 140, 240, 0.2, 0},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 800},
	{aggression = -0.012, mortality = 1, migrationspeed = 800},
}
famines = {}
wincondition = {
	{city = 0, people = 1, cond = "gt", amt = 0.9},
	{city = 2, people = 2, cond = "lt", amt = 0.3},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"外族会让同城的夏族变少：往过去看，两族住在一起越久，夏族越少。",
	"先看栗川：那里两族同住。",
}
hintroutes = {
	{from = 3, toward = 1, type = 1},
}
