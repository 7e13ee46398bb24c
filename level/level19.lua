-- Chapter 19: everything at once: two famines, both peoples, mutual thinning, a shrinking people.
intro = {
	{2, "老师，我把论文重写了。不再是一个源头，而是很多条路。"},
	{1, "那就用最难的一章来检验它。八座城，六个目标。"},
	{1, "过去的岚城：夏族超过三十五万，外族超过五十万。两族曾在那里同住。"},
	{2, "霁川的外族少于十万，蘅皋的夏族超过三十万。"},
	{1, "所有外族超过一百三十万，所有夏族超过一百二十八万。"},
	{1, "两场饥荒：岚城在时间条的三格到五格，鹊渡在六格到八格。两族互相消耗，往过去看，夏族自己也在变少。"},
	{2, "明白。先想，再画。"},
}
outro = {
	{2, "……全部成立了。"},
	{1, "从现在起就把两族接回岚城，他们会赶上岚城的饥荒；杉岗的夏族，也不够同时分给岚城和蘅皋。"},
	{1, "知夏，这是你写得最好的一章。"},
	{2, "老师，您刚才夸我了。"},
	{1, "答辩那天，我不会坐在你旁边。剩下的，要你一个人讲。"},
}
cities = {
	{"岚城", 281, 43, 0.2, 0},
	{"北津", 120, 70, 0.3, 0.3},
	{"霁川", 500, 60, 0, 0.4},
	{"杉岗", 222, 171, 0.7, 0.1},
	{"鹊渡", 375, 220, 0.4, 0.4},
	{"蘅皋", 570, 200, 0.1, 0},
	{"苔矶", 270, 290, 0.3, 0.3},
	{"潮音", 460, 300, 0.4, 0.2},
}
profiles = {
	{aggression = -0.002, mortality = 0.998, migrationspeed = 900},
	{aggression = -0.002, mortality = 1, migrationspeed = 900},
}
famines = {
	{city = 1, start = 0.3, stop = 0.5, rate = 0.96},
	{city = 5, start = 0.6, stop = 0.8, rate = 0.96},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.35},
	{city = 1, people = 2, cond = "gt", amt = 0.5},
	{city = 3, people = 2, cond = "lt", amt = 0.1},
	{city = 6, people = 1, cond = "gt", amt = 0.3},
	{city = 0, people = 2, cond = "gt", amt = 1.3},
	{city = 0, people = 1, cond = "gt", amt = 1.28},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"什么都有：两场饥荒，两族同住，夏族自己也在变少。",
	"先看岚城：过去两族都要多，它们曾在那里同住。",
}
hintroutes = {
	{from = 6, toward = 5, type = 1},
	{from = 1, toward = 3, type = 2, drawn = 0.5},
	{from = 1, toward = 5, type = 2, drawn = 0.5},
	{from = 1, toward = 4, type = 1, drawn = 0.5},
}
