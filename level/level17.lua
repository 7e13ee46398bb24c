-- Chapter 17: the other people's side.
intro = {
	{1, "这一章从外族的角度看。远古的外族，总数要超过二百二十五万。"},
	{2, "现在只有一百八十万。多出来的外族……就是后来被叫作夏族的人？"},
	{1, "两族同城时，往过去推，夏族会变成外族。可夏族总数也要超过一百三十万。"},
	{2, "岚城的夏族要超过七十万，赭原的外族要少于二十万。"},
	{1, "苍湾的外族要超过八十万，可苍湾有饥荒。鹿门的夏族也得留下二十五万。"},
	{2, "六个目标。我需要一张纸。"},
}
outro = {
	{2, "远古的外族比现在多。很多后来的夏族，那时候叫外族。"},
	{1, "那么，“夏族的源头”里，有外族。"},
	{2, "……我要重写第一章了。"},
	{1, "先把剩下的写完。"},
}
cities = {
	{"岚城", 300, 60, 0.5, 0.1},
	{"赭原", 540, 120, 0, 0.6},
	{"鹿门", 110, 80, 0.4, 0},
	{"渠口", 150, 230, 0.3, 0.3},
	{"苍湾", 390, 190, 0.2, 0.4},
	{"石埭", 530, 290, 0, 0.3},
	{"荻洲", 290, 300, 0.4, 0.1},
}
profiles = {
	{aggression = 0.006, mortality = 1, migrationspeed = 700},
	{aggression = -0.006, mortality = 1, migrationspeed = 700},
}
famines = {
	{city = 5, start = 0.6, stop = 0.8, rate = 0.97},
}
wincondition = {
	{city = 0, people = 2, cond = "gt", amt = 2.25},
	{city = 0, people = 1, cond = "gt", amt = 1.3},
	{city = 1, people = 1, cond = "gt", amt = 0.7},
	{city = 2, people = 2, cond = "lt", amt = 0.2},
	{city = 5, people = 2, cond = "gt", amt = 0.8},
	{city = 3, people = 1, cond = "gt", amt = 0.25},
}
arrowtypes = {both = true, player = true, enemy = true}
