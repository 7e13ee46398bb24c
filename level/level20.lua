-- Chapter 20: the defence.
intro = {
	{2, "各位老师好。我的论文题目是《夏族源流考》。"},
	{2, "我原本想证明：夏族自古就是一个民族，从岚城一个地方来。"},
	{2, "最后一章，请各位看过去的岚城。"},
	{2, "档案说，那时的岚城，外族超过五十万，夏族不到四十万。"},
	{2, "而今天外族居多的芒城和苇原，过去夏族都超过四十万，苇原的外族不到二十万。"},
	{2, "两族同城时，往过去看，夏族会变成外族。芒城在时间条的四格半到七格半闹过饥荒。"},
	{2, "所有外族要超过二百三十万，所有夏族要超过二百万。我画给各位看。"},
}
outro = {
	{2, "过去的岚城，住的是外族；今天外族居多的城，当年住着夏族。"},
	{2, "岚城和苇原之间，同一时刻只有一条路线：外族回岚城、夏族回苇原，不能一起走。芒城还有饥荒。"},
	{2, "“夏族”和“外族”，从来不是固定的。"},
	{2, "每一个民族，都是别人过去里的外族。"},
	{2, "我的答辩完了。谢谢岑老师，一直问我：档案怎么说？"},
}
cities = {
	{"岚城", 290, 50, 1.0, 0},
	{"苇原", 110, 90, 0.2, 0.6},
	{"望海", 520, 60, 0.4, 0.1},
	{"松岭", 179, 211, 0.5, 0},
	{"渔火", 393, 145, 0.3, 0.3},
	{"芒城", 530, 200, 0, 0.5},
	{"石滩", 300, 290, 0.4, 0.2},
	{"落霞", 470, 300, 0.2, 0},
}
profiles = {
	{aggression = 0.005, mortality = 1, migrationspeed = 900},
	{aggression = -0.005, mortality = 1, migrationspeed = 900},
}
famines = {
	{city = 6, start = 0.45, stop = 0.75, rate = 0.97},
}
wincondition = {
	{city = 1, people = 2, cond = "gt", amt = 0.5},
	{city = 1, people = 1, cond = "lt", amt = 0.4},
	{city = 6, people = 1, cond = "gt", amt = 0.4},
	{city = 2, people = 1, cond = "gt", amt = 0.4},
	{city = 2, people = 2, cond = "lt", amt = 0.2},
	{city = 0, people = 2, cond = "gt", amt = 2.3},
	{city = 0, people = 1, cond = "gt", amt = 2.0},
}
arrowtypes = {both = true, player = true, enemy = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"两族同城时，往过去看，夏族会变成外族；过去的岚城，是外族的城。",
	"先看岚城：外族要超过五十万，夏族要少于四十万。",
}
hintroutes = {
	{from = 1, toward = 2, type = 2},
	{from = 2, toward = 4, type = 1},
	{from = 8, toward = 6, type = 2},
	{from = 6, toward = 1, type = 1, drawn = 0.775},
}
