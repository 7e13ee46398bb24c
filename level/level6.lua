-- Chapter 6: two routes closed at different times.
intro = {
	{1, "第六章。档案给芦汀和沙屿的夏族都定了上下限。"},
	{2, "两座城现在都只有十万人。过去的人多了，是从哪里来的？"},
	{1, "你说呢？还有：琴台自己也要留下三十万以上。"},
	{1, "这一章的新东西：一座城的迁徙，有它自己的起始时间，不必和别处相同。"},
	{1, "起始时间设错了，就把游标拖回它之前，右键点击那条路线，它就重新开放。"},
	{2, "还可以撤销。我先看芦汀。"},
}
outro = {
	{2, "两批人，两个起始时间。琴台还剩一些。"},
	{1, "换个方向读：往现在看，两批人是从芦汀和沙屿来到琴台的。"},
	{2, "那芦汀和沙屿就是源头！"},
	{1, "它们之前呢？一座城不会凭空长出人来。"},
}
cities = {
	{"琴台", 360, 120, 2.0, 0},
	{"芦汀", 150, 70, 0.1, 0},
	{"沙屿", 480, 280, 0.1, 0},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 300},
	{aggression = 0, mortality = 1, migrationspeed = 300},
}
famines = {}
wincondition = {
	{city = 2, people = 1, cond = "gt", amt = 0.5},
	{city = 2, people = 1, cond = "lt", amt = 0.7},
	{city = 3, people = 1, cond = "gt", amt = 0.8},
	{city = 3, people = 1, cond = "lt", amt = 1.0},
	{city = 1, people = 1, cond = "gt", amt = 0.3},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两座城，两次迁徙，两个起始时间。",
	"先看芦汀和沙屿各自的上下限，再看琴台要留下多少。",
}
hintroutes = {
	{from = 2, toward = 1, type = 1, closed = 0.4},
	{from = 3, toward = 1, type = 1, closed = 0.55},
}
