local nan, inf = 0/0, 1/0
intro = {{1, "hi"}}
outro = {{2, "bye"}}
cities = {{"A", nan, nan, nan, nan}, {"B", inf, -inf, inf, -inf}}
profiles = {{aggression = nan, mortality = nan, migrationspeed = nan}, {aggression = inf, mortality = inf, migrationspeed = inf}}
famines = {{city = 1, start = nan, stop = nan, rate = nan}}
wincondition = {{city = 1, people = nan, cond = "gt", amt = nan}, {city = 2, people = 1, cond = "lt", amt = 1}}
arrowtypes = {both = true, player = true, enemy = true}
