-- Chapter 16: two origins.
intro = {
	{2, "老师，我想用岚城解释所有的夏族。"},
	{1, "档案不同意。过去的岚城，夏族超过六十万；澄江的夏族超过七十五万。"},
	{2, "两个源头？"},
	{1, "还有：坪上的夏族要少于十万，所有夏族加起来要超过一百三十万。"},
	{1, "岚城在时间条的五格到七格闹过饥荒。往过去看，夏族自己每一步也少一点。"},
	{2, "……这得好几条路线。"},
	{1, "一条路线救不了一篇论文。"},
}
outro = {
	{2, "两个源头。岚城和澄江。"},
	{1, "最先想到的，是从现在起就从芦村接人。可芦村的人不够分给两座城；岚城还有饥荒，接早了就白接了。"},
	{1, "你的单一源头假说，在这一章断了。"},
	{2, "也许它只是需要修改。"},
	{1, "也许。下一章，从外族那边看。"},
}
cities = {
	{"岚城", 300, 70, 0.2, 0},
	{"澄江", 520, 190, 0.3, 0},
	{"芦村", 110, 140, 0.8, 0},
	{"坪上", 270, 250, 0.5, 0.3},
	{"汀洲", 450, 310, 0.3, 0.2},
}
profiles = {
	{aggression = 0, mortality = 0.999, migrationspeed = 800},
	{aggression = -0.005, mortality = 1, migrationspeed = 800},
}
famines = {
	{city = 1, start = 0.5, stop = 0.7, rate = 0.96},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.6},
	{city = 2, people = 1, cond = "gt", amt = 0.75},
	{city = 4, people = 1, cond = "lt", amt = 0.1},
	{city = 0, people = 1, cond = "gt", amt = 1.3},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两个源头：岚城和澄江，各有各的来处。",
	"先看坪上：它的夏族要少于十万。",
}
hintroutes = {
	{from = 2, toward = 4, type = 1},
	{from = 2, toward = 5, type = 1},
	{from = 1, toward = 3, type = 1, drawn = 0.7},
}
