-- Chapter 14: one people counted under two names.
intro = {
	{1, "这一章的档案很有意思：同一批人，前一个世纪叫外族，后一个世纪叫夏族。"},
	{2, "那人数不就……没有变？"},
	{1, "两族同城时，总数不变，名字在变。往过去看，夏族会变成外族。"},
	{2, "档案要过去的外族超过一百一十八万，夏族也要超过一百一十万。"},
	{1, "多一点、少一点都不行。两族混住多久，由你来定。"},
	{2, "兰皋的夏族还要超过七十万……"},
}
outro = {
	{2, "同一批人，换了名字。"},
	{1, "最先想到的，是把柘林的夏族接回兰皋。兰皋的夏族够了，可过去的外族还是不够：外族要从夏族里“变”出来。"},
	{1, "你的论文问“夏族从哪里来”。也许该问：“夏族这个名字从哪里来”。"},
	{2, "……老师，我有点慌了。"},
	{1, "慌是好事。说明你在看证据。"},
}
cities = {
	{"兰皋", 150, 90, 1.0, 0},
	{"蓬洲", 470, 80, 0, 0.6},
	{"柘林", 320, 270, 0.5, 0.3},
}
profiles = {
	{aggression = 0.004, mortality = 1, migrationspeed = 700},
	{aggression = -0.004, mortality = 1, migrationspeed = 700},
}
famines = {}
wincondition = {
	{city = 0, people = 2, cond = "gt", amt = 1.18},
	{city = 1, people = 1, cond = "gt", amt = 0.7},
	{city = 0, people = 1, cond = "gt", amt = 1.1},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两族同城时，往过去看，夏族会变成外族：总数不变，名字在变。",
	"先看兰皋：它的夏族要留下七十万以上。",
}
hintroutes = {
	{from = 1, toward = 2, type = 2, closed = 0.17},
}
