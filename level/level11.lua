-- Chapter 11: aggression that swells: living together adds to our people.
intro = {
	{1, "这一章反过来：同城的外族，会让过去的夏族更多。"},
	{2, "往现在看，就是夏族在外族身边变少了。"},
	{1, "档案要过去的夏族总数超过一百八十万。现在只有一百万。"},
	{2, "那就让夏族和外族住在一起……可是青篱也得留下三十万。"},
	{1, "哪一族去，去多久，都由你来定。"},
}
outro = {
	{2, "夏族在过去更多。后来，有一部分夏族……不再叫夏族了。"},
	{1, "最先想到的，是把芦湾的夏族接到青篱。可夏族要和外族住在一起，往过去看才会变多；接走了，反而少了。"},
	{1, "你的论文第一页写着：夏族从未改变。"},
	{2, "……我会改那一页。"},
	{1, "先别改。等证据再多一些。"},
}
cities = {
	{"青篱", 150, 110, 0.6, 0},
	{"石臼", 470, 90, 0, 1.0},
	{"芦湾", 360, 270, 0.4, 0.2},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 600},
	{aggression = 0.006, mortality = 1, migrationspeed = 600},
}
famines = {}
wincondition = {
	{city = 0, people = 1, cond = "gt", amt = 1.8},
	{city = 1, people = 1, cond = "gt", amt = 0.3},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"这一章反过来：同城的外族会让过去的夏族更多。",
	"先看哪座城只有外族，哪座城只有夏族。",
}
hintroutes = {
	{from = 3, toward = 2, type = 2},
}
