-- Chapter 3: route types: one people or both.
intro = {
	{1, "这一章的两座城里，夏族和外族住在一起。"},
	{2, "雁回和盐井。档案说，过去的雁回夏族很多，外族却不多。"},
	{1, "地图左下角，菜单旁边有三个按钮：双、夏、外。它们决定一条路线送回哪一族。"},
	{1, "默认是“双”，两族一起走。你可以先试一试，看看会发生什么。"},
	{2, "两族一起走的话，雁回的外族也会变多……"},
	{1, "所以先选对那一族，再想：从哪座城，拖向哪座城？"},
	{2, "只让夏族回去。明白了。"},
}
outro = {
	{2, "雁回的夏族回来了，外族没有跟着动。"},
	{1, "同一条路，不同的人走。可档案里常把他们写成一群人。"},
	{2, "他们确实是两群人，对吧？"},
	{1, "这要你自己去证明。"},
}
cities = {
	{"雁回", 170, 120, 0.2, 0.5},
	{"盐井", 470, 230, 1.0, 0.3},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 600},
	{aggression = 0, mortality = 1, migrationspeed = 600},
}
famines = {}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.9},
	{city = 1, people = 2, cond = "lt", amt = 0.6},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"双、夏、外三个按钮，决定一条路线送回哪一族。",
	"先看雁回：夏族要多，外族却不能多。",
}
hintroutes = {
	{from = 1, toward = 2, type = 1},
}
