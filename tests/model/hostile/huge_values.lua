intro = {{1e308, "hi"}}
outro = {{-1e308, "bye"}}
cities = {{"A", 1e300, -1e300, 3e38, 1e30}, {"B", 300, 100, 1, 1}}
profiles = {{aggression = 1e38, mortality = 1e38, migrationspeed = 1e38}, {aggression = 0, mortality = 0, migrationspeed = 0}}
famines = {{city = 1e300, start = 0, stop = 1, rate = 1e38}}
wincondition = {{city = 1, people = 1, cond = "gt", amt = 1e38}}
arrowtypes = {both = true, player = true, enemy = true}
