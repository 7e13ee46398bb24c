function loadlevel(fn)
	dofile(fn)
	--intro
	for i,t in ipairs(intro) do
		loader.pushIntro(unpack(t))
	end
	
	for i,t in ipairs(outro) do
		loader.pushoutro(unpack(t))
	end
	
	for i,t in ipairs(cities) do
		loader.pushCity(unpack(t, 1, 5))
		if type(t[6]) == "string" then loader.nameCityInEnglish(t[6]) end
	end
	
	for i,t in ipairs(profiles) do
		loader.pushProfile(t.aggression,t.mortality,t.migrationspeed)
	end
	
	for i,t in ipairs(famines) do
		loader.pushFamine(t.city,t.start,t.stop,t.rate)
	end
	
	for i,t in ipairs(wincondition) do
		loader.pushWinCond(t.city,t.people,t.cond,t.amt)
	end
	
	local t=arrowtypes
	loader.setArrow(t.both and 1 or 0,
									t.player and 1 or 0,
									t.enemy and 1 or 0)
	
	--hints are optional
	for i,t in ipairs(hints or {}) do
		loader.pushHint(t)
	end
	
	for i,t in ipairs(hintroutes or {}) do
		loader.pushHintRoute(t.from,t.toward,t.type or 1,t.drawn or 0,t.closed or 1)
	end
	
	for i,t in ipairs(unbreakable or {}) do
		loader.pushUnbreakable(t)
	end

	--what a published chapter records of itself
	if title ~= nil then
		loader.setTitle(title)
	end
	if par ~= nil then
		loader.setPar(par.routes, par.proved and par.routes or par.atleast or 0, par.fingerprint)
	end
end 