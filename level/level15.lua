-- Chapter 15: a famine in a city of both peoples.
intro = {
	{2, "麦丘，两族同住的城，又闹过饥荒。"},
	{1, "档案要远古的麦丘两族都超过四十五万，两族的总数也不能少。"},
	{2, "两族同住会互相消耗，饥荒又会吞掉人……"},
	{1, "那就让他们在饥荒之前离开，在饥荒之后回来。别让两族挤在同一个地方。"},
	{1, "竹溪的夏族也要留下二十万。"},
}
outro = {
	{2, "饥荒之前，两族分头离开；饥荒之后，又回到了麦丘。"},
	{1, "你发现没有，这已经不像一个源头了。"},
	{2, "像一座被反复离开、又反复回来的城。"},
	{1, "下一章开始，你的论文要经受真正的考验。"},
}
cities = {
	{"麦丘", 300, 150, 0.6, 0.6},
	{"砂原", 520, 90, 0, 0.2},
	{"竹溪", 130, 90, 0.3, 0},
	{"枣林", 160, 250, 0.2, 0.2},
	{"沉沙", 460, 280, 0.1, 0},
}
profiles = {
	{aggression = -0.004, mortality = 1, migrationspeed = 900},
	{aggression = -0.004, mortality = 1, migrationspeed = 900},
}
famines = {
	{city = 1, start = 0.3, stop = 0.7, rate = 0.97},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.45},
	{city = 1, people = 2, cond = "gt", amt = 0.45},
	{city = 0, people = 1, cond = "gt", amt = 1.0},
	{city = 0, people = 2, cond = "gt", amt = 0.8},
	{city = 3, people = 1, cond = "gt", amt = 0.2},
}
arrowtypes = {both = true, player = true, enemy = true}
