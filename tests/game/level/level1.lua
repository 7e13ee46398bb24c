-- A small chapter for tests: two cities 250 apart; one route drawn from 乙城 to 甲城 meets the target
-- (going back in time it brings about 0.16 million of our people to 乙城).
intro = {{1, "第一句"}, {2, "第二句"}}
outro = {{2, "结束"}}
cities = {{"甲城", 200, 150, 1.0, 0.0}, {"乙城", 450, 150, 0.0, 0.0}}
profiles = {{aggression = 0, mortality = 1, migrationspeed = 50},
            {aggression = 0, mortality = 1, migrationspeed = 50}}
famines = {}
wincondition = {{city = 2, people = 1, cond = "gt", amt = 0.1}}
arrowtypes = {both = true, player = true, enemy = true}
hints = {"往过去看，路线把人带回它的起点。", "先看乙城的目标。"}
hintroutes = {{from = 2, toward = 1, type = 1}}
