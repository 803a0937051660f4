/*
 * Boots and updates the packages against temporary folders and a local HTTP server. A package can
 * come from the shipped folder, from the cache or from the server, and the text in the scripts
 * manifest tells which copy won. Boot empties the registry and spawns the script loader; Update
 * starts an update whose callbacks all push text into one queue; NextEvent steps frames until that
 * queue has something. The order of Boot and List matters, because a manifest that is already
 * there also governs what a boot accepts.
 */
#include <fmt/format.h>
#include <zlib.h>

#include "content/packages/asset_package_loader.h"
#include "content/packages/asset_package_update.h"
#include "content/packages/hu_resources.h"
#include "content/packages/script_loader.h"
#include "engine/assets/resources.h"
#include "support/http_server.h"
#include "support/stage.h"
#include "with_content.h"

namespace HotUpdate {
namespace {

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs, testing::StartsWith;

// The edition is the manifest's whole text, so Edition() can read back which copy is loaded.
std::string Scripts(const std::string& edition) { return Zip({{"scripts_p/Manifest.txt", edition}}); }
VersionHash HashOf(const std::string& file) { return VersionHash::Of(BytesOf(file)); }

// Hash, CRC and size are taken from the real bytes. The error is XORed into the CRC: 0 leaves it
// right, and 1 flips its lowest bit while hash and size still match.
std::string Entry(const std::string& name, const std::string& file, uint32_t crcError = 0) {
  return fmt::format(R"("{0}": {{"Name": "{0}", "Hash": "{1}", "CRC": {2}, "Size": {3}}})", name,
                     HashOf(file).ToString(), crc32_z(0, BytesOf(file).data(), file.size()) ^ crcError, file.size());
}

class Packages : public WithContent {
 protected:
  Packages() {
    // The server's address has to be in the settings before an update reads them. A package is
    // then fetched from /p/ and its name.
    _data.Write("settings.json", fmt::format(R"({{"packages": {{"remoteAddress": "{}"}}}})", _server.Url("/p")));
    _data.Write("AssetPackages/prefab_p", _prefabs);
    _data.Write("AssetPackages/scripts_p", Scripts("shipped"));
  }

  // As a new run of the client would: only the folders carry anything over.
  Handle<Node> Boot() {
    HUResources::RemoveAllAssetPackage(true);
    // What a test finds in the log afterwards belongs to this boot alone.
    _log.Clear();
    const Handle<Node> boot = Spawn("<node><ScriptLoader/></node>");
    StepFrames(10);
    return boot;
  }

  void List(const std::string& entries) { _data.Write("UpdateManifest.txt", R"({"Items": {)" + entries + "}}"); }

  // Only starts the work. Progress, completion and errors share one queue, so a test sees their
  // order too.
  void Update() {
    const auto onUpdate = [this](const LoadingSystem::LoadingItem& at) {
      _events.push_back(fmt::format("{}/{} {}/{}", at.Index, at.Length, at.Rate, at.TotalRate));
    };
    AssetPackageUpdate::AssetUpdate(onUpdate, _onComplete, _onException);
  }

  // Takes the oldest event and steps frames only while there is none, so events that came together
  // are handed out one by one.
  std::string NextEvent() {
    StepUntil([this] { return !_events.empty(); });
    const std::string event = _events.front();
    _events.pop_front();
    return event;
  }

  static std::string Edition() { return HUResources::Load<TextAsset>(HUResources::ManifestPath)->text; }

  HttpServer _server;
  const std::string _prefabs = Zip({{"prefab_p/hotupdate.xml", "<node/>"}});
  const std::string _fresh = Scripts("fresh");
  std::deque<std::string> _events;
  const Action _onComplete = [this] { _events.push_back("complete"); };
  const AssetPackageUpdate::ExceptionAction _onException = [this](const std::string& text) { _events.push_back(text); };
};

TEST_F(Packages, AFirstBootUsesTheShippedOnes) {
  EXPECT_TRUE(Boot()->Find("hotupdate"));
  EXPECT_THAT(_log.Infos(), ElementsAre("prefab_p Load From ShippedAssets", "scripts_p Load From ShippedAssets"));
  EXPECT_THAT(_log.Errors(), IsEmpty());
  EXPECT_THAT(_server.Requests(), IsEmpty());
}

TEST_F(Packages, TheBootGoesOnPastABadPackageButNotPastABadManifest) {
  // An empty file is no archive. The boot logs it, still loads the scripts, and then finds no
  // package to take its first prefab from.
  _data.Write("AssetPackages/prefab_p", "");
  EXPECT_EQ(Boot()->ChildCount(), 0);
  EXPECT_THAT(_log.Errors(), ElementsAre("Load prefab_p Failed", "prefab_p Not Found"));
  EXPECT_EQ(Edition(), "shipped");

  _data.Write("AssetPackages/prefab_p", _prefabs);
  // The reader throws while the scripts package is being added. That ends the boot, so nothing is
  // spawned although prefab_p is sound.
  HUResources::SetManifestReader([] { throw std::runtime_error("no manifest"); });
  EXPECT_EQ(Boot()->ChildCount(), 0);
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("no manifest")));
}

TEST_F(Packages, ADamagedCachedCopyIsDroppedForTheShippedOne) {
  // Each copy is filed under a version. The first is a sound zip under the hash of another, the
  // second has the right hash but is no zip, and the third is empty.
  for (const auto& [content, claimed] : {std::pair(Scripts("forged"), _fresh), {"no zip", "no zip"}, {"", _fresh}}) {
    PackageCache::Store({"scripts_p", HashOf(claimed)}, BytesOf(content));
    EXPECT_TRUE(Boot()->Find("hotupdate"));
    EXPECT_EQ(Edition(), "shipped");
    EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("is dropped"), "Load scripts_p Failed"));
    // The dropped copy must not stay on record as the cached version.
    EXPECT_FALSE(ScriptLoader::GetPackageHash("scripts_p"));
  }
}

TEST_F(Packages, AnUpdateReplacesThemAndTheNextBootUsesTheCache) {
  const std::string older = Scripts("older");
  const std::string extra = Zip({{"extra_p/a.txt", std::string(100'000, 'x')}});
  // With an older edition in the cache, the boot passes over the shipped one, and the update has
  // something to replace.
  PackageCache::Store({"scripts_p", HashOf(older)}, BytesOf(older));
  List(Entry("extra_p", extra) + "," + Entry("scripts_p", _fresh));
  _server.Serve("/p/extra_p", extra);
  _server.Serve("/p/scripts_p", _fresh);
  Boot();
  ASSERT_EQ(Edition(), "older");

  Update();
  const size_t total = extra.size() + _fresh.size();
  // The first number is the size of this item and not a running sum; the second is the sum of
  // both.
  EXPECT_EQ(NextEvent(), fmt::format("0/2 {}/{}", extra.size(), total));
  EXPECT_EQ(NextEvent(), fmt::format("1/2 {}/{}", _fresh.size(), total));
  EXPECT_EQ(NextEvent(), "complete");
  EXPECT_EQ(Edition(), "fresh");
  // Storing the new version clears out the older one.
  EXPECT_THAT(PackageCache::Versions("scripts_p"), ElementsAre(HashOf(_fresh)));

  EXPECT_TRUE(Boot()->Find("hotupdate"));
  EXPECT_EQ(Edition(), "fresh");
  EXPECT_THAT(_log.Infos(), ElementsAre("prefab_p Load From ShippedAssets",
                                        *ScriptLoader::GetCache() + " scripts_p Load From Cache"));
  // The sizes of all the packages are asked for before the first download. Four requests in all
  // also show that the second boot fetched nothing.
  EXPECT_THAT(_server.Requests(),
              ElementsAre("HEAD /p/extra_p", "HEAD /p/scripts_p", "GET /p/extra_p", "GET /p/scripts_p"));
}

TEST_F(Packages, FailuresAreRetriedEverMoreSlowlyAndLeaveTheOldPackage) {
  // Listed as it is on the server, the shipped copy would not open.
  Boot();
  List(Entry("scripts_p", _fresh));
  Update();
  // Nothing is served yet, so the update already fails when it asks for the size.
  EXPECT_EQ(NextEvent(), "scripts_p 获取文件大小失败");

  const std::string whole = HttpServer::Success(_fresh);
  float leastPause = 0.5f;
  // A body nine bytes short of its stated length, a whole package with other content, and a 404.
  for (const std::string& response : {whole.substr(0, whole.size() - 9), HttpServer::Success(Scripts("forged")),
                                      std::string("HTTP/1.1 404 Not Found\r\n\r\n")}) {
    _server.ServeRaw("/p/scripts_p", response);
    const float before = Clock::Seconds();
    EXPECT_EQ(NextEvent(), "scripts_p 下载失败");
    EXPECT_GE(Clock::Seconds() - before, leastPause);
    // The least wait before each failure doubles: 0.5, 1, then 2 seconds.
    leastPause *= 2;
    EXPECT_EQ(Edition(), "shipped");
    // A failed download must leave the loaded package in use and nothing behind in the cache.
    EXPECT_TRUE(std::filesystem::is_empty(*ScriptLoader::GetCache()));
  }
  // One error for the size and three for the downloads.
  EXPECT_EQ(_log.Errors().size(), 4u);

  // The update is still retrying, so it finishes without being started again.
  _server.Serve("/p/scripts_p", _fresh);
  EXPECT_THAT(NextEvent(), StartsWith("0/1"));
  EXPECT_EQ(NextEvent(), "complete");
  EXPECT_EQ(Edition(), "fresh");
}

TEST_F(Packages, ADownloadPastTheManifestsSizeIsRefusedByTheNameOfItsPackage) {
  List(Entry("scripts_p", _fresh));
  // The body has no end, so the download has to stop by itself once it passes the listed size.
  _server.ServeEndless("/p/scripts_p");
  Update();
  EXPECT_EQ(NextEvent(), "scripts_p 下载失败");
  EXPECT_THAT(_log.Errors(),
              ElementsAre(fmt::format("scripts_p: the body is longer than the {} bytes expected", _fresh.size())));
}

TEST_F(Packages, ANameCannotLeadOutOfTheCache) {
  List(Entry("../escaped", _fresh));
  // With the dots resolved, the address is /escaped and a file waits there, so the failure comes
  // from the name and not from a 404.
  _server.Serve("/escaped", _fresh);
  Update();
  EXPECT_EQ(NextEvent(), "../escaped 下载失败");
  // The cache refuses such a name itself, whoever calls it.
  EXPECT_THROW(PackageCache::Store({"../escaped", HashOf(_fresh)}, BytesOf(_fresh)), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(_home.Path() / "escaped"));
}

TEST_F(Packages, AManifestWithoutPackagesEndsTheUpdate) {
  Update();
  EXPECT_EQ(NextEvent(), "加载配置文件失败");
  // Empty text, JSON of the wrong kind, no items, and an item whose CRC is negative.
  for (const char* text : {"", "null", "[]", "{}", R"({"Items": {}})", R"({"Items": {"a": {"CRC": -1}}})"}) {
    _data.Write("UpdateManifest.txt", text);
    Update();
    EXPECT_EQ(NextEvent(), "加载配置文件失败") << text;
  }
  // A failed manifest is not retried, unlike a failed download: a further second brings no event.
  StepSeconds(1);
  EXPECT_THAT(_events, IsEmpty());
}

TEST_F(Packages, AShippedPackageMustMatchItsEntry) {
  const auto load = [this](const std::string& name) {
    Updateable::RunCoroutine(AssetPackageUpdate::LoadPackage(name, _onComplete, _onException));
    return NextEvent();
  };
  const std::string folder = AssetPackageUpdate::AssetPackageFolder();
  // Without a manifest there is no entry to compare with, so even a sound shipped package is
  // refused.
  EXPECT_EQ(load("prefab_p"), "Load UpdateManifest Failed");
  List(Entry("prefab_p", _prefabs, 1));
  EXPECT_EQ(load("prefab_p"), " (" + folder + ")/prefab_p prefab_p 下载失败");
  List(Entry("prefab_p", _prefabs));
  EXPECT_EQ(load("Other"), "Not Found PackageName(Other)");
  // The entry is found whatever the case of the name, but the file is looked up as written, and no
  // file is called Prefab_P.
  EXPECT_EQ(load("Prefab_P"), " (" + folder + ")/Prefab_P prefab_p 下载失败");
  EXPECT_EQ(load("prefab_p"), "complete");
  EXPECT_TRUE(HUResources::Contains("prefab_p"));
}

TEST_F(Packages, TheBootRefusesAShippedPackageThatDiffersFromItsEntryAsLoadingDoes) {
  const std::string other = Scripts("other");
  for (const uint32_t crcError : {1u, 0u}) {
    // The scripts entry describes another file in both rounds, while the prefab's CRC is wrong in
    // the first round only.
    List(Entry("prefab_p", _prefabs, crcError) + "," + Entry("scripts_p", other));
    const Handle<Node> boot = Boot();
    EXPECT_EQ(!!boot->Find("hotupdate"), crcError == 0);
    EXPECT_FALSE(HUResources::Contains("scripts_p"));
    std::vector<std::string> refusals = {"scripts_p: The package is not version " + HashOf(other).ToString(),
                                         "Load scripts_p Failed"};
    if (crcError) {
      // prefab_p is loaded before the scripts, so its refusal comes first. The line about the
      // missing package comes last, when the boot asks for the prefab.
      refusals.insert(refusals.begin(), {"prefab_p: The package does not match its CRC", "Load prefab_p Failed"});
      refusals.push_back("prefab_p Not Found");
    }
    EXPECT_THAT(_log.Errors(), testing::ContainerEq(refusals));
  }
}

TEST_F(Packages, TheOtherRequestsGoWhereTheyShould) {
  using namespace AssetPackageLoader;
  const auto answer = [this](Routine request) {
    Updateable::RunCoroutine(std::move(request));
    return NextEvent();
  };
  const auto size = [this](const std::string&, int64_t bytes) { _events.push_back(std::to_string(bytes)); };
  const auto name = [this](const std::string& error, const Ref<AssetPackage>& package) {
    _events.push_back(package ? package->Name() : error);
  };
  _server.ServeRaw("/unsized", "HTTP/1.1 200 OK\r\n\r\n");
  _server.Serve("/all.v2/all", _fresh);

  // A reply without a length counts as 0, and a failed request as -1.
  EXPECT_EQ(answer(LoadAssetPackageSize(_server.Url("/unsized"), size)), "0");
  EXPECT_EQ(answer(LoadAssetPackageSize(_server.Url("/missing"), size)), "-1");
  // No version is given here, so nothing is cached. With a version the package is cached under the
  // requested name, all, although its own name is scripts_p.
  EXPECT_EQ(answer(LoadAssetPackage(_server.Url("/all.v2/"), "all", 0, name)), "scripts_p");
  EXPECT_THAT(PackageCache::Versions("all"), IsEmpty());
  EXPECT_EQ(answer(LoadAssetPackageManifest(_server.Url("/all.v2"), HashOf(_fresh), 0, name)), "scripts_p");
  EXPECT_THAT(PackageCache::Versions("all"), SizeIs(1));
}

TEST_F(Packages, TheBuildsManifestMatchesItsPackages) {
  SetDataFolder(SampleDataFolder());
  const std::filesystem::path folder = AssetPackageUpdate::AssetPackageFolder();
  // In an empty folder the loop below would check nothing and still pass.
  ASSERT_FALSE(is_empty(folder));
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const std::string name = file.path().filename();
    Updateable::RunCoroutine(AssetPackageUpdate::LoadPackage(name, _onComplete, _onException));
    EXPECT_EQ(NextEvent(), "complete");
    EXPECT_TRUE(HUResources::Contains(name));
  }
}

}  // namespace
}  // namespace HotUpdate
