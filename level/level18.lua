-- Chapter 18: two famines at different times, and the stretch between them.
intro = {
	{1, "两场饥荒：岚城在时间条的两格到四格，漆园在六格到八格半。"},
	{2, "过去的岚城夏族要超过五十五万，漆园要超过四十万。"},
	{1, "菱塘的夏族要少于十万，所有夏族要超过一百八十万。两族同住还会互相消耗。"},
	{2, "往过去看，先是岚城的饥荒，再是两场之间，最后是漆园的饥荒。"},
	{1, "每条路线从哪一刻画起，起始时间设在哪一刻，都要落在对的那一段。"},
	{2, "先想清楚谁先走、谁后走。我把顺序写在纸上。"},
}
outro = {
	{2, "往现在看：漆园的人在饥荒之前去了菱塘；饥荒过后，岚城的人搬进了漆园。"},
	{1, "两场饥荒，时候不同。从现在起就接人，接到岚城的赶上岚城的饥荒，接到漆园的赶上漆园的。"},
	{1, "岚城的饥荒来时，城里已经没剩多少人了。"},
	{1, "一座城的人口，不是一条线，是很多条线。"},
	{2, "我的论文也一样。"},
	{1, "这句可以写进结论。"},
}
cities = {
	{"岚城", 310, 60, 0.2, 0},
	{"柏舟", 120, 110, 0.6, 0.2},
	{"雪渡", 520, 70, 0.2, 0.6},
	{"漆园", 240, 190, 0.6, 0.1},
	{"鸥滩", 450, 215, 0.4, 0.3},
	{"菱塘", 330, 290, 0.6, 0},
}
profiles = {
	{aggression = -0.003, mortality = 1, migrationspeed = 900},
	{aggression = -0.003, mortality = 1, migrationspeed = 900},
}
famines = {
	{city = 1, start = 0.2, stop = 0.4, rate = 0.96},
	{city = 4, start = 0.6, stop = 0.85, rate = 0.96},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.55},
	{city = 4, people = 1, cond = "gt", amt = 0.4},
	{city = 6, people = 1, cond = "lt", amt = 0.1},
	{city = 0, people = 1, cond = "gt", amt = 1.8},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两场饥荒：一次迁徙从两场之间画起，另一次在第二场之后。",
	"先看岚城和漆园的饥荒各在时间条的哪一段。",
}
hintroutes = {
	{from = 1, toward = 4, type = 1, drawn = 0.45, closed = 0.7},
	{from = 4, toward = 6, type = 1, drawn = 0.875},
}
