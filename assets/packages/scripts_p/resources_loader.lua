-- Where the host's requests for assets go: a registered package when the path names one, else the resources
-- shipped with the client, whose templates lie under "prefab_p/". It answers at once, and keeps nothing itself.
local ResourcesLoader = {}

local function packageOf(path)
  local first = string.match(path, "^[^/\\]+")
  return first and string.lower(first)
end

local function fromPackage(path)
  local package = packageOf(path)
  return package ~= nil and HUResources.Contains(package)
end

local function shipped(path, kind)
  if kind ~= Node then return Resources.Load(path, kind) end
  local template = Resources.Load(path, typeof("Template"))
  return template and template.root
end

local function answer(asset, onLoaded)
  if onLoaded then onLoaded(asset) end
  return asset
end

function ResourcesLoader:Load(path, onLoaded, keep, kind)
  if fromPackage(path) then return answer(HUResources.Load(path, kind), onLoaded) end
  return answer(shipped(path, kind), onLoaded)
end

function ResourcesLoader:LoadPrefab(path, onLoaded, keep, kind)
  if fromPackage(path) then return answer(HUResources.Load(path, Node), onLoaded) end
  return answer(shipped("prefab_p/" .. path, Node), onLoaded)
end

return ResourcesLoader
