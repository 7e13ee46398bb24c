-- Chapter 12: routes carrying both peoples, and one type taking over from another.
intro = {
	{1, "铜驿有两族，沙渚几乎是空的。档案说，过去的沙渚两族都多。"},
	{2, "夏族要在六十万到八十万之间，外族要超过九十万。"},
	{1, "同一对城市之间，同一时刻只能有一条路线。"},
	{1, "同一方向再画一条不同类型的路线，它会接替原来那条。"},
	{2, "两族要回去的人数不一样……他们不是一起走完的？"},
	{1, "你来证明。梨坪也有目标，按 Esc 看简报。"},
}
outro = {
	{2, "往过去看，先是两族一起回到沙渚，再往后，只有外族在回来。"},
	{1, "一对城市之间，同一时刻只有一条路线：先画的夏族路线，会被后画的外族路线取代。两族都要，就得先用“双”，再换。"},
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
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"同一方向再画一条不同类型的路线，会接替原来那条。",
	"先看沙渚：两族各要多少。",
}
hintroutes = {
	{from = 1, toward = 2, type = 3, closed = 0.3},
	{from = 1, toward = 2, type = 2, drawn = 0.3},
}
