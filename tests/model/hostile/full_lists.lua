-- Every list at its limit: ten thousand conversation lines of 4 KiB each way, fifty cities with
-- names of 60 bytes, fifty famines, ten thousand targets, twenty hints and words of 4 KiB.
local line = string.rep("a", 4096)
intro = {} outro = {}
for i = 1, 10000 do intro[i] = {1, line} outro[i] = {2, line} end
cities = {}
for i = 1, 50 do cities[i] = {string.rep("b", 60), 20 + (i % 10) * 55, 30 + math.floor(i / 10) * 60, 1, 1} end
profiles = {{aggression = 0, mortality = 1, migrationspeed = 400}, {aggression = 0, mortality = 1, migrationspeed = 400}}
famines = {}
for i = 1, 50 do famines[i] = {city = i, start = 0.1, stop = 0.2, rate = 0.1} end
wincondition = {}
for i = 1, 10000 do wincondition[i] = {city = 0, people = 1, cond = "gt", amt = 0.001} end
arrowtypes = {both = true}
hints = {} for i = 1, 20 do hints[i] = line end
unbreakable = {} for i = 1, 20 do unbreakable[i] = string.rep("c", 4096) end
