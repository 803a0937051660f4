-- Where the host's requests for assets go: a registered package when the path names one, else the resources
-- shipped with the client. It answers at once, and keeps nothing itself.
local ResourcesLoader = {}

local function packageOf(path)
  local first = string.match(path, "^[^/\\]+")
  return first and string.lower(first)
end

function ResourcesLoader:Load(path, onLoaded, keep, kind)
  local asset
  local package = packageOf(path)
  if package and HUResources.Contains(package) then
    asset = HUResources.Load(path, kind)
  elseif kind == Node then
    asset = Resources.Load(path, typeof("Template"))
    asset = asset and asset.root
  else
    asset = Resources.Load(path, kind)
  end
  if onLoaded then onLoaded(asset) end
  return asset
end

function ResourcesLoader:LoadPrefab(path, onLoaded, keep, kind)
  return self:Load(path, onLoaded, keep, kind or Node)
end

return ResourcesLoader
