-- The start-up object: it gives the host its loader, opens the package of small pictures and sounds, and then
-- the main scene, which comes with the client.
local hotupdate = {}

local MainScene = "main"

function hotupdate:Awake()
  ResourcesLoader = require("ResourcesLoader")
end

function hotupdate:Start()
  local function openMainScene()
    SceneLoader.LoadScene(MainScene, nil)
  end
  -- Without its pictures the game still plays.
  local function report(failure)
    Log.Error(failure)
    openMainScene()
  end
  if HUResources.Contains("etc_p") then
    openMainScene()
  else
    AssetPackageUpdate.LoadPackage("etc_p", openMainScene, report)
  end
end

return hotupdate
