-- Chapter 12: routes carrying both peoples, and one type taking over from another.
intro = {
	{1, "铜驿有两族，沙渚几乎是空的。档案说，过去的沙渚两族都多。"},
	{2, "夏族要在六十万到八十万之间，外族要超过九十万。"},
	{1, "同一对城市之间，同一时刻只能有一条路线。"},
	{2, "那两族同时走，就只能用“双”。"},
	{1, "先画一条“双”。到了某一刻，把时间条拖过去，同一方向再画一条“外”，它会接替“双”。"},
	{1, "梨坪的人别动。"},
}
outro = {
	{2, "往过去看，先是两族一起回到沙渚，再往后，只有外族在回来。"},
	{1, "往现在看：先离开沙渚去铜驿的是外族，夏族是后来才跟上的。"},
	{2, "同一条路，先后走过两种人。"},
	{1, "路不记得谁走过。记得的是档案。"},
}
cities = {
	{"沙渚", 150, 150, 0.1, 0},
	{"铜驿", 450, 180, 1.0, 1.0},
	{"梨坪", 320, 290, 0.3, 0.3},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 900},
	{aggression = 0, mortality = 1, migrationspeed = 700},
}
famines = {}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.6},
	{city = 1, people = 1, cond = "lt", amt = 0.8},
	{city = 1, people = 2, cond = "gt", amt = 0.9},
	{city = 3, people = 1, cond = "gt", amt = 0.25},
	{city = 3, people = 2, cond = "gt", amt = 0.25},
}
arrowtypes = {both = true, player = true, enemy = true}
