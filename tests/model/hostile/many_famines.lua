intro = {{1, "hi"}}
outro = {{2, "bye"}}
cities = {{"A", 100, 100, 1, 1}, {"B", 300, 100, 1, 1}}
profiles = {{aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}, {aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}}
famines = {} for i = 1, 51 do famines[i] = {city = 1, start = 0, stop = 1, rate = 0.99} end
wincondition = {{city = 1, people = 1, cond = "gt", amt = 1}}
arrowtypes = {both = true, player = true, enemy = true}
