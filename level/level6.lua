-- Chapter 6: two routes closed at different times.
intro = {
	{1, "琴台的夏族分两批离开，一批去了芦汀，一批去了沙屿。"},
	{2, "时间不一样吧？档案给芦汀和沙屿的人数都定了上下限。"},
	{1, "两条路线，两个关闭的时刻。琴台自己也要留下三十万以上。"},
	{1, "关错了时刻，把时间条拖回关闭之前，右键点击那条路线，它就重新开放。"},
	{2, "还可以撤销。我先试芦汀。"},
}
outro = {
	{2, "两批人，两个时刻。琴台还剩一些。"},
	{1, "你注意到没有：两次迁徙都从琴台出发。"},
	{2, "所以琴台就是源头！"},
	{1, "琴台之前呢？一座城不会凭空长出两百万人。"},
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
