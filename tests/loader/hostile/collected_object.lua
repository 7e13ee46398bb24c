intro = {{1, "hi"}}
outro = {{2, "bye"}}
cities = {{"A", 100, 100, 1, 1}, {"B", 300, 100, 1, 1}}
profiles = {{aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}, {aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}}
famines = {}
wincondition = {{city = 1, people = 1, cond = "gt", amt = 1}}
arrowtypes = {both = true, player = true, enemy = true}
-- A script sees an object's class, never where it lives.
assert(tostring(loader.level) == "tLevel object", tostring(loader.level))
-- Lua 5.1 keeps a finalized object as a key of a weak-keyed table until the next collection: the
-- old level, freed once newLevel replaced it, is touched from there.
local weak = setmetatable({}, {__mode = "k"})
weak[loader.level] = true
loader.newLevel()
for round = 1, 100000 do
    local garbage = {}
    for i = 1, 50 do garbage[i] = {i} end
    local left = false
    for old in pairs(weak) do
        left = true
        if tostring(old):find("collected") then return old.id end
    end
    if not left then error("the old level vanished before it could be touched") end
end
error("the old level was never collected")
