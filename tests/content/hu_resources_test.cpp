/*
 * Packs small zips in memory, registers them as packages and checks what the registry then finds,
 * refuses, removes and logs. Later tests leave the registry alone and feed damaged or lying
 * archives straight to AssetPackage, then check the version hash. The registry is static state
 * shared by the calls of a test, and it holds one package per name, so a loop that reuses a name
 * has to empty it between rounds.
 */
#include "content/packages/hu_resources.h"

#include "engine/assets/template.h"
#include "engine/packages/version_hash.h"
#include "support/sounds.h"
#include "with_content.h"

namespace HotUpdate {
namespace {

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith, testing::ThrowsMessage;

// The package takes its name from the one top folder that its entries share. An archive without
// such a folder gives null instead of throwing.
Ref<AssetPackage> Package(const std::map<std::string, std::string>& files) {
  return AssetPackage::Open(BytesOf(Zip(files)));
}

// A null asset becomes "none", so it keeps its place in the list. The call to value() throws when
// the lookup gave no list at all, which fails the test.
std::vector<std::string> Names(const std::optional<HUResources::Assets>& assets) {
  std::vector<std::string> names;
  for (const auto& asset : assets.value()) names.push_back(asset ? asset->name : "none");
  return names;
}

using Registry = WithContent;

TEST_F(Registry, FindsAssetsByPath) {
  // ui.txt, the folder ui and ui2.xml all begin with "prefab_p/ui", so the lookups below can tell
  // a match by path text from a match by folder.
  HUResources::AddAssetPackage(Package({{"prefab_p/ui.txt", "ui"},
                                        {"prefab_p/ui/a.txt", ""},
                                        {"prefab_p/ui/deep/b.txt", ""},
                                        {"prefab_p/ui2.xml", "<node/>"},
                                        {"prefab_p/zz.lua", "return"}}));
  const Type& text = TypeOf<TextAsset>();
  EXPECT_EQ(HUResources::Load<TextAsset>("prefab_p/zz.lua")->text, "return");
  EXPECT_FALSE(HUResources::Load<Template>("prefab_p/zz"));
  EXPECT_FALSE(HUResources::Load("Prefab_P\\zz")) << "the package is found, but asked for the path as written";
  // LoadAll matches by the text of the path: ui2 counts because it begins with the prefix, b is
  // found two levels down, and the asset ui itself is left out.
  EXPECT_THAT(Names(HUResources::LoadAll("prefab_p/ui")), ElementsAre("a", "b", "ui2"));
  // ui2 is XML and no text asset. LoadAll keeps its place with a null, while LoadAllAssets drops
  // it from the list.
  EXPECT_THAT(Names(HUResources::LoadAll("prefab_p/ui", text)), ElementsAre("a", "b", "none"));
  EXPECT_THAT(Names(HUResources::LoadAllAssets("prefab_p", text)), ElementsAre("ui", "a", "b", "zz"));
  // Gives the asset and the direct children of the folder with its name. b lies too deep, and ui2
  // only shares the prefix.
  EXPECT_THAT(Names(HUResources::LoadAssetWithSubAssets("prefab_p/ui")), ElementsAre("ui", "a"));
  EXPECT_FALSE(HUResources::LoadAllAssets("Prefab_P"));
  // The misses so far logged nothing. Load does log when the package itself is not registered, and
  // it names it in lower case: Other_P becomes other_p.
  EXPECT_THAT(_log.Errors(), IsEmpty());

  EXPECT_FALSE(HUResources::Load("Other_P/zz"));
  EXPECT_THAT(_log.Errors(), ElementsAre("other_p Not Found"));

  // The first overload found by reflection must take one argument as well as two, and it hands a
  // template back as its root node.
  const Method* load = Type::Find("HotUpdate::HUResources")->FindMethods("Load").at(0);
  const Value root = ToValue(HUResources::Load<Template>("prefab_p/ui2")->Root());
  EXPECT_EQ(load->call(std::array{Value("prefab_p/ui2")}), root);
  EXPECT_EQ(load->call(std::array{Value("prefab_p/ui2"), Value(&TypeOf<Node>())}), root);
}

TEST_F(Registry, KeepsTheFirstOfANameAndTellsOfTheScripts) {
  std::vector<std::string> manifests;
  // The reader runs when the scripts package has been added, so it can already load the manifest.
  // Neither other_p nor the refused duplicate sets it off, which leaves one entry in the list.
  HUResources::SetManifestReader(
      [&] { manifests.push_back(HUResources::Load<TextAsset>(HUResources::ManifestPath)->text); });
  HUResources::AddAssetPackage(Package({{"other_p/a.txt", ""}}));
  HUResources::AddAssetPackage(Package({{"scripts_p/Manifest.txt", "first"}}));
  EXPECT_THROW(HUResources::AddAssetPackage(Package({{"scripts_p/Manifest.txt", "second"}})), std::invalid_argument);
  EXPECT_THROW(HUResources::AddAssetPackage(nullptr), std::invalid_argument);
  // Removal takes the name as written, so Scripts_P matches nothing and the first manifest stays
  // readable.
  HUResources::RemoveAssetPackage("Scripts_P", true);
  EXPECT_EQ(HUResources::Load<TextAsset>(HUResources::ManifestPath)->text, "first");
  EXPECT_THAT(manifests, ElementsAre("first"));
}

TEST_F(Registry, ADamagedSoundIsAMissingOneThatIsNamedOnce) {
  const std::string wav = Beep()->Wav();
  std::string flipped = Zip({{"etc_p/click.wav", wav}});
  // Skips the four letters of the chunk tag and its four-byte size and flips a bit of the first
  // sample. The WAV header still parses, so the damage shows only in the zip entry's checksum.
  // This works only while the WAV lies unpacked in the zip.
  flipped[flipped.find("data") + 8] ^= 1;
  // The first zip is sound but its WAV ends at byte 40, inside the usual 44-byte header; the
  // second has a sound header and a damaged entry.
  const std::pair<std::string, const char*> packages[] = {
      {Zip({{"etc_p/click.wav", wav.substr(0, 40)}}), "etc_p/click.wav: not a WAV file"},
      {flipped, "etc_p/click.wav is damaged: "},
  };
  for (const auto& [package, reason] : packages) {
    HUResources::AddAssetPackage(AssetPackage::Open(BytesOf(package)));
    // Loading twice must still leave exactly one error in the log.
    for (int twice = 0; twice < 2; ++twice) EXPECT_FALSE(HUResources::Load<SoundClip>("etc_p/click"));
    EXPECT_THAT(_log.Errors(), ElementsAre(StartsWith(reason)));
    // The next round uses the same package name and would be refused as a duplicate.
    HUResources::RemoveAllAssetPackage(true);
    _log.Clear();
  }
}

TEST_F(Registry, RemovingDestroysTemplatesOnlyWhenAsked) {
  // The package goes in both rounds; the flag decides only whether the template's root node dies
  // with it, which turns the handle false.
  for (const bool destroy : {false, true}) {
    HUResources::AddAssetPackage(Package({{"p/a.xml", "<node/>"}}));
    const Handle<Node> root = HUResources::Load<Template>("p/a")->Root();
    HUResources::RemoveAllAssetPackage(destroy);
    EXPECT_FALSE(HUResources::Contains("p"));
    EXPECT_EQ(!root, destroy);
  }
}

TEST(AssetPackage, NeverPassesDamageOffAsContent) {
  EXPECT_FALSE(Package({{"loose.txt", ""}}));
  EXPECT_FALSE(Package({{"a/x.txt", ""}, {"b/x.txt", ""}}));

  const Bytes sound = BytesOf(Zip({{"p/a.txt", "the content"}}));
  // Every shorter prefix must fail to open. A copy with one byte changed may fail to open, lack
  // the entry or throw on reading, but it must not return other text.
  for (size_t at = 0; at < sound.size(); ++at) {
    EXPECT_FALSE(AssetPackage::Open(Bytes(sound.begin(), sound.begin() + at))) << at;
    Bytes damaged = sound;
    damaged[at] ^= 0x7F;
    const auto package = AssetPackage::Open(damaged);
    try {
      const auto text = package ? package->ReadFile("p/a.txt") : std::nullopt;
      // The fallback equals the expected text, so a refused archive and an entry that is not found
      // both pass.
      EXPECT_EQ(text.value_or("the content"), "the content") << at;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), StartsWith("p/a.txt is damaged: "));
    }
  }
}

// The directory's claims are weighed against the bytes that are there before anything is allocated for them.
TEST(AssetPackage, AnEntryClaimingMoreThanItCanHoldIsRefusedUnread) {
  const std::string sound = Zip({{"p/a.txt", "the content"}});
  // In the central directory: the packed size, then the size.
  const size_t central = sound.find("PK\x01\x02");
  const auto claiming = [&](uint32_t packed, uint32_t size) {
    std::string file = sound;
    for (const auto& [at, value] : {std::pair<size_t, uint32_t>(20, packed), {24, size}}) {
      // Written low byte first: 4000 is 0xFA0 and becomes A0 0F 00 00.
      for (int i = 0; i < 4; ++i) file[central + at + i] = static_cast<char>(value >> (8 * i));
    }
    return AssetPackage::Open(BytesOf(file));
  };
  // The true size is 11. 255 << 20 is 267386880 and breaks the limit of 16777216 for an entry;
  // 4000 is too much to unpack from 11 bytes; 20000 packed bytes are more than the whole file
  // holds.
  const struct {
    uint32_t packed, size;
    const char* refusal;
  } cases[] = {
      {255 << 20, 255 << 20, "it claims 267386880 bytes, and an entry may have 16777216 at most"},
      {11, 255 << 20, "it claims 267386880 bytes"},
      {11, 4000, "it claims 4000 bytes from 11 packed ones"},
      {20'000, 20'000, "it claims 20000 bytes from 20000 packed ones"},
  };
  for (const auto& [packed, size, refusal] : cases) {
    const auto package = claiming(packed, size);
    // A false claim does not stop the package from opening; the refusal comes when the entry is
    // read.
    ASSERT_TRUE(package) << refusal;
    EXPECT_THAT([&] { package->ReadFile("p/a.txt"); }, ThrowsMessage<std::runtime_error>(HasSubstr(refusal)));
  }
  EXPECT_EQ(claiming(11, 11)->ReadFile("p/a.txt"), "the content");
}

TEST(VersionHash, IsTheStartOfTheSha256) {
  const VersionHash hash = VersionHash::Of(BytesOf("abc"));
  // These 32 hex digits are the first 16 of the 32 bytes of the SHA-256. Parse takes capitals too,
  // and ToString writes small letters.
  EXPECT_EQ(hash.ToString(), "ba7816bf8f01cfea414140de5dae2223");
  EXPECT_EQ(VersionHash::Parse("BA7816BF8F01CFEA414140DE5DAE2223"), hash);
  // The last two have the right length, so each character has to be checked as well, including a
  // sign at the front.
  for (const char* bad : {"", "ba78", "ba7816bf8f01cfea414140de5dae222g", "-a7816bf8f01cfea414140de5dae2223"}) {
    EXPECT_FALSE(VersionHash::Parse(bad).IsValid()) << bad;
  }
}

}  // namespace
}  // namespace HotUpdate
