-- Chapter 13: mutual thinning: peoples that parted and met again.
intro = {
	{1, "这一章，两族互相消耗。同住越久，两边都越少。"},
	{2, "可档案说，过去的桑溪两族都超过六十二万。"},
	{1, "那就说明，他们并不是一直住在一起。"},
	{2, "先分开，后来又回来？"},
	{1, "同一对城市，可以在不同的时刻画方向相反的路线。"},
	{1, "谁离开，什么时候离开，什么时候回来，档案的数字会告诉你。"},
}
outro = {
	{2, "外族离开桑溪，很久以后又回来了。"},
	{1, "最先想到的路线，都从现在开始。可两族在桑溪同住，往过去看会互相变少：得让一族先离开，很久以后再回来。"},
	{1, "往现在看：两族在桑溪相遇了两次。"},
	{2, "第一次在很早以前，第二次在那之后很久。"},
	{1, "写进论文。两次相遇，不是一次。"},
}
cities = {
	{"桑溪", 280, 110, 0.8, 0.8},
	{"野渡", 450, 250, 0, 0.1},
	{"枫垭", 120, 70, 0.3, 0},
	{"霞岭", 520, 70, 0.1, 0},
}
profiles = {
	{aggression = -0.006, mortality = 1, migrationspeed = 900},
	{aggression = -0.006, mortality = 1, migrationspeed = 1200},
}
famines = {}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.62},
	{city = 1, people = 2, cond = "gt", amt = 0.62},
	{city = 3, people = 1, cond = "gt", amt = 0.2},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两族互相消耗：他们在桑溪分开过，后来又回来了。",
	"先看桑溪：两族都要超过六十二万。",
}
hintroutes = {
	{from = 2, toward = 1, type = 2, closed = 0.15},
	{from = 1, toward = 2, type = 2, drawn = 0.8},
}
