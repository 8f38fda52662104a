// A platform API reply through the reply test, then read into the player's store configuration and
// the store front's records (signed-in user, server configuration, store entries, credit offer).
// seeds: tests/fixtures/*/*/platform.json tests/platform/catalogue/*.json tests/fuzz/seeds/platform_reply/*
// dict: platform_reply.dict
#include <exception>

#include "AppScripts/LoginPanel.h"
#include "AppScripts/MobileProductInfo.h"
#include "Render/Apis/GraphqlTransport.h"
#include "Render/Apis/StoreRender.h"
#include "Render/Utils/JSON.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void ReadRecords(const Engine::Json& reply) {
    using Render::JSON;
    (void)Render::StoreRender::Read(JSON::JObjectGet(reply, "data.getStoreConfig"));
    (void)AppScripts::LoginPanel::ReadUser(JSON::JObjectGet(reply, "data.me"));
    AppScripts::EnvUrls env;
    AppScripts::LoginPanel::ReadConfig(reply, env);
    const Engine::Json stores = JSON::JArrayGet(reply, "data.findStore.list");
    for (std::size_t i = 0; i < stores.size() && i < 64; ++i) (void)AppScripts::MobileProductInfo(stores, i, "https://cdn");
    (void)JSON::JArrayGet(JSON::JArrayGet(reply, "data.findClassify.list"), "[0].value.plans");
    (void)JSON::JArrayGet(reply, "data.findPaymentProvider.list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    try {
        ReadRecords(Render::Apis::GraphqlTransport::ReplyTest("https://fuzz.invalid/graphql", Fuzz::Text(data, size)));
    } catch (const std::exception&) {
    }
    return 0;
}
