-- Chapter 15: a famine in a city of both peoples: leave before it, come back after it, apart.
intro = {
	{2, "麦丘，两族同住的城，又闹过饥荒。"},
	{1, "档案要过去的麦丘，夏族和外族都超过七十万。现在各只有六十万。"},
	{2, "两族同住会互相消耗，饥荒又会吞掉人……"},
	{1, "那就让他们躲开。往过去看：饥荒来之前，两族离开麦丘；饥荒过去以后，再回来。"},
	{1, "别让两族躲进同一座城。竹溪只有夏族，砂原只有外族。"},
	{2, "两条路线出去，两条回来。回来的两条，要等饥荒过去再画。"},
	{1, "同一对城市，反方向再画一条，就接替了原来那条。第十三章你用过。"},
}
outro = {
	{2, "往现在看：饥荒之前，两族分头离开麦丘；饥荒过去，又都回来了。"},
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
