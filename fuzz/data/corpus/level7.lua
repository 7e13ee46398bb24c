-- Chapter 7: famines, and routes that start later on the time line.
intro = {
	{1, "档案记着一场饥荒。等一下看地图：绿色的方块，还有时间条上绿色的带子，就是它。"},
	{2, "在禾丰，时间条十格里的一格到五格之间。"},
	{1, "饥荒年间，城里两族的人都会一步步变少。"},
	{1, "还有：新画的路线，从游标所在的那一刻开始，不必从现在开始。"},
	{2, "档案要过去的禾丰超过八十五万，东陂少于三十万。"},
	{1, "人是什么时候回到禾丰的？先想饥荒，再定路线。"},
}
outro = {
	{2, "往过去看，东陂的人回到禾丰，没有全被饥荒吞掉。"},
	{1, "往现在看：他们大多在饥荒之前就离开了禾丰。"},
	{1, "不是所有的迁徙都是自愿的。"},
	{2, "……论文里要写这个吗？"},
	{1, "要写。数字背后是人。"},
}
cities = {
	{"禾丰", 330, 150, 0.8, 0},
	{"东陂", 540, 80, 0.9, 0},
	{"南浦", 180, 260, 0.6, 0},
}
profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 500},
	{aggression = 0, mortality = 1, migrationspeed = 500},
}
famines = {
	{city = 1, start = 0.1, stop = 0.5, rate = 0.97},
}
wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 0.85},
	{city = 2, people = 1, cond = "lt", amt = 0.3},
}
-- The famine's own edges, said in the line after the one that shows it: a fact of the chapter,
-- not a route's timing.
allowed_answers = {
	{conversation = "intro", line = 2, reason = "the famine's edges on the time bar, the chapter's own fact"},
}
arrowtypes = {player = true}
-- Hints on request: the idea, then where to look; the ghosts show the reference plan, first route first.
hints = {
	"饥荒会让城里的人变少；路线可以从时间条上的某一刻才开始画。",
	"先看禾丰的饥荒在时间条的哪一段。",
}
hintroutes = {
	{from = 1, toward = 2, type = 1, drawn = 0.5},
}
unbreakable = {"步步"}
