-- Chapter 18: two famines at different times.
intro = {
	{1, "两场饥荒，一场在岚城，一场在漆园，时间不同。"},
	{2, "远古的岚城夏族要超过九十万，漆园要超过五十万。"},
	{1, "菱塘的夏族要少于十万，柏舟要少于三十万。"},
	{1, "所有夏族要超过两百万，所有外族要少于一百八十五万。两族互相消耗，外族自己也在变。"},
	{2, "人要在两场饥荒之间来回调度……"},
	{1, "一条路线的开始和关闭，都是证据。每一条都要说得清楚。"},
}
outro = {
	{2, "饥荒让人离开，饥荒过去，又有人回来。"},
	{1, "一座城的人口，不是一条线，是很多条线。"},
	{2, "我的论文也一样。"},
	{1, "这句可以写进结论。"},
}
cities = {
	{"岚城", 310, 60, 0.3, 0},
	{"柏舟", 120, 110, 0.8, 0.2},
	{"雪渡", 520, 70, 0.2, 0.6},
	{"漆园", 240, 190, 0.5, 0.1},
	{"鸥滩", 450, 215, 0.4, 0.3},
	{"谷口", 570, 300, 0.1, 0.4},
	{"菱塘", 330, 290, 0.6, 0},
}
profiles = {
	{aggression = -0.003, mortality = 1, migrationspeed = 900},
	{aggression = -0.004, mortality = 1.002, migrationspeed = 700},
}
famines = {
	{city = 1, start = 0.2, stop = 0.4, rate = 0.96},
	{city = 4, start = 0.6, stop = 0.85, rate = 0.96},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.9},
	{city = 4, people = 1, cond = "gt", amt = 0.5},
	{city = 7, people = 1, cond = "lt", amt = 0.1},
	{city = 2, people = 1, cond = "lt", amt = 0.3},
	{city = 0, people = 1, cond = "gt", amt = 2.0},
	{city = 0, people = 2, cond = "lt", amt = 1.85},
}
arrowtypes = {both = true, player = true, enemy = true}
