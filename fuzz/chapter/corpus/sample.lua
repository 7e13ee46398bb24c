-- A three-city sample chapter for trying the lab: bring our people from 溪镇 back to 檀城 for a while.
intro = {
	{1, "檀城的人口从哪里来？"},
	{2, "看看溪镇的迁徙吧。"},
}

outro = {
	{1, "原来如此。"},
}

-- name, x, y, our people, the other people (millions)
cities = {
	{"檀城", 100, 100, 0.8, 0.1},
	{"溪镇", 200, 100, 1.2, 0.1},
	{"邺城", 150, 200, 0.3, 1.2},
}

profiles = {
	{aggression = 0, mortality = 1, migrationspeed = 50},
	{aggression = 0, mortality = 1, migrationspeed = 50},
}

famines = {
	{city = 3, start = 0.2, stop = 0.6, rate = 0.99},
}

wincondition = {
	{city = 1, people = 1, cond = "gt", amt = 1.5},
	{city = 2, people = 1, cond = "gt", amt = 0.3},
	{city = 0, people = 2, cond = "lt", amt = 1.0},
}

arrowtypes = {both = true, player = true, enemy = true}
