-- Chapter 6: two routes closed at different times.
intro = {
	{1, "往过去看，琴台的夏族分两批离开，一批回到芦汀，一批回到沙屿。"},
	{2, "时间不一样吧？档案给芦汀和沙屿的人数都定了上下限。"},
	{1, "两条路线，两个起始时间。琴台自己也要留下三十万以上。"},
	{1, "起始时间设错了，就把时间条拖回它之前，右键点击那条路线，它就重新开放。"},
	{2, "还可以撤销。我先试芦汀。"},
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
