intro = {{1, "hi"}}
outro = {{2, "bye"}}
cities = {{"A", 100, 100, 1, 1}, {"B", 300, 100, 1, 1}}
profiles = {{aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}, {aggression = 0.1, mortality = 0.2, migrationspeed = 0.3}}
famines = {}
wincondition = {{city = 1, people = 1, cond = "gt", amt = 1}}
arrowtypes = {both = true, player = true, enemy = true}
-- Lua 5.1 keeps a finalized object as a key of a weak-keyed table until the next collection: a
-- level only the script held (made by one newLevel, replaced by the next) is touched from there.
local weak = setmetatable({}, {__mode = "k"})
loader.newLevel()
weak[loader.level] = true
loader.newLevel()
for round = 1, 100000 do
    local garbage = {}
    for i = 1, 50 do garbage[i] = {i} end
    local left = false
    for old in pairs(weak) do
        left = true
        local id = old.id  -- once its finalizer has run, this read freed memory
    end
    if not left then error("the old level vanished without being refused") end
end
error("the old level was never collected")
