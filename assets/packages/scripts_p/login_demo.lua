-- A screen made by a script alone. It logs in to the login server, writing the request field by field, reads the
-- list of game servers from the reply and shows it. The window slides in on a tween while a coroutine waits.
local LoginDemo = {}

-- The id under which LoginSer's ReqLoginToSer goes out and its reply comes back.
local LoginToSer = 2000
local States = {"畅通", "爆满", "维护", "拥挤"}

-- ReqLoginToSer { account string, pwd string, version int32 }. The header holds a presence bit a field, and only
-- the fields whose bit is set follow it.
local function EncodeLogin(account, pwd, version)
  local writer = NewBinaryWriter()
  writer:Reset()
  writer:Detect(account == "")
  writer:Detect(pwd == "")
  writer:Detect(version == 0)
  writer:LuaWriteLength(BitOr(BitLeftShift(writer:GetFlag(), 1), 1))
  if writer:LuaIsSerialize() then writer:LuaWriteString(account) end
  if writer:LuaIsSerialize() then writer:LuaWriteString(pwd) end
  if writer:LuaIsSerialize() then writer:LuaWriteInt32(version) end
  return writer:ToBytes()
end

-- Enters a record: gives the presence word of the record around it, or nil when this one is absent.
local function Enter(reader)
  local header = reader:LuaReadLength()
  if header == 0 then return nil end
  local outer = reader:GetFlag()
  reader:SetFlag(BitRightShift(header, 1))
  return outer
end

-- ServerInfo, field by field in its order; every present field must be read to reach the next.
local ServerFields = {
  {"uid", "String"}, {"name", "String"}, {"state", "Int32"}, {"onlineCnt", "Int32"}, {"index", "Int32"},
  {"recommend", "Bool"}, {"last", "Bool"}, {"roleName", "String"}, {"level", "Int32"},
}

local function ReadServer(reader)
  local outer = Enter(reader)
  if not outer then return nil end
  local server = {}
  for _, field in ipairs(ServerFields) do
    if reader:LuaIsSerialize() then server[field[1]] = reader["LuaRead" .. field[2]](reader) end
  end
  reader:SetFlag(outer)
  return server
end

-- ResLoginToSer { serverList list<ServerInfo> }
local function DecodeServers(bytes)
  local reader = NewBinaryReader(bytes)
  local servers = {}
  if Enter(reader) and reader:LuaIsSerialize() then
    for _ = 1, reader:LuaReadLength() do
      servers[#servers + 1] = ReadServer(reader)
    end
  end
  return servers
end

local function TextOf(node, path)
  return node:Find(path):GetComponent(typeof("Text"))
end

local function Show(screen, servers)
  TextOf(screen, "status").text = "可选的服务器：" .. #servers .. " 个"
  local list, row = screen:Find("servers"), screen:Find("row")
  for _, server in ipairs(servers) do
    local shown = row:Instantiate(list)
    shown.name = server.name
    shown:SetActive(true)
    TextOf(shown, "name").text = server.name
    TextOf(shown, "state").text = States[(server.state or 0) + 1] or ""
  end
end

-- Logs in as `account` at the login server's address and port, and answers the screen at once.
function LoginDemo.Open(parent, address, port, account)
  local screen = Resources.Load("prefab/samples/login_demo", typeof("Template")):Instantiate(parent)
  local home = screen.localPosition
  screen.localPosition = NewObject("Vec3", home.x, home.y + 300, home.z)
  Tweens.LocalMove(screen, home, 0.4)

  StartCoroutine(function()
    local socket = Socket_Tcp.NewInstance(address, port, screen)
    coroutine.yield("WaitUntil", function() return socket:IsConnected() end)
    TextOf(screen, "status").text = "正在登录…"
    local reply
    socket:RegisterFunc(LoginToSer, function(body) reply = body or false end)
    socket:SendDataToServer(LoginToSer, EncodeLogin(account, "demo", 1))
    coroutine.yield("WaitUntil", function() return reply ~= nil end)
    socket:CloseAll()
    if reply then
      Show(screen, DecodeServers(reply))
    else
      TextOf(screen, "status").text = "登录失败"
    end
  end)
  return screen
end

return LoginDemo
