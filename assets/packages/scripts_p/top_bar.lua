-- The top bar's ways to the chat screen and the store. Both screens hang beside the bars under the interface's
-- root, each hidden until a button slides it in.
local TopBar = {}

local OpenSeconds = 0.3

local function open(bar, name)
  local screen = bar:Find("../../" .. name)
  if screen == nil or screen.activeInTree then return end
  screen:SetActive(true)
  Utils.UIAnimation(screen, OpenSeconds, false, nil)
end

function TopBar:Awake()
  local bar = self.this.node
  Utils.ButtonEvent(bar:Find("chatBtn"), function() open(bar, "chat") end)
  Utils.ButtonEvent(bar:Find("shopBtn"), function() open(bar, "gameShop") end)
end

return TopBar
