intro = {{1, "hi"}}
outro = {{2, "bye"}}
cities = {{"A", 100, 100, 1, 1}, {"B", 300, 100, 1, 1}}
profiles = {{aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}, {aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}}
-- The second famine is dropped for its rate, the fourth and fifth for their city: the repairs must
-- still call them 4 and 5, as they stand here.
famines = {
    {city = 1, start = 0.1, stop = 0.2, rate = 0.9},
    {city = 1, start = 0.1, stop = 0.2, rate = 0/0},
    {city = 2, start = 0.1, stop = 0.2, rate = 0.9},
    {city = 9, start = 0.1, stop = 0.2, rate = 0.9},
    {city = 9, start = 0.1, stop = 0.2, rate = 0.9},
}
wincondition = {{city = 1, people = 1, cond = "gt", amt = 1}}
arrowtypes = {both = true, player = true, enemy = true}
