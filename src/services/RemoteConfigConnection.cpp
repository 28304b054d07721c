/*
 * Obtains the ad display flags through the analytics client. onFrame keeps asking for
 * initialisation, a timed sequence requests the values once the client is ready, and
 * OnValuesReceived stores them and ends the retries. connectionBuild records that the values have
 * arrived.
 */
#include "services/RemoteConfigConnection.h"
#include "platform/core/SingleInstance.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"

engine::AnalyticsClient* RemoteConfigConnection::client() const { return &engine::ServiceHub::of(engine()).analytics(); }

void RemoteConfigConnection::onCreate() {
  if (!engine::keepSingleInstance(*this, instance)) {
    duplicate_ = true;
    return;
  }
}

void RemoteConfigConnection::onStart() {
  if (duplicate_) return;
  // Overrides texts the scene may have set, so every run starts with all ads allowed.
  BannerHandler = BannerHandlerB2 = CustomBannerHandler = InterstitialHandler = OpenAppHandler = "true";
  startSequence(EstablishRemoteConnection());
}

// Independent of the time scale: the client keeps being asked while online until it is ready.
void RemoteConfigConnection::onFrame() {
  if (duplicate_) return;
  auto* c = client();
  if (!c->isInitialised() && engine().device().online()) c->initialise();
}

// Scaled time: a request 2 s after the start, then every 17 s until the values arrive.
engine::Sequence RemoteConfigConnection::EstablishRemoteConnection() {
  co_await engine::wait(2.0);
  if (!connectionBuild) {
    if (auto* c = client(); c->isInitialised()) {
      // The answer may come after this object is gone, so the callback holds a Ref and tests it
      // instead of using a bare this.
      c->requestRemoteConfig([self = engine::Ref<RemoteConfigConnection>(this)] {
        if (auto* s = self.get()) s->OnValuesReceived();
      });
    }
    // True here only if the client answered within the request call itself; no further round is
    // needed then.
    if (connectionBuild) co_return;
  }
  co_await engine::wait(15.0);
  startSequence(EstablishRemoteConnection());
}

void RemoteConfigConnection::OnValuesReceived() {
  connectionBuild = true;
  auto* c = client();
  // Flags are compared exactly with "true", so a remote "True" or "1" switches its ads off.
  BannerHandler = c->remoteValue("bannerRightDisplay", "true");
  BannerHandlerB2 = c->remoteValue("bannerDisplayB2", "true");
  CustomBannerHandler = c->remoteValue("customBannerDisplay", "true");
  InterstitialHandler = c->remoteValue("interstitialDisplay", "true");
  OpenAppHandler = c->remoteValue("openAppDisplay", "true");
  engine::logInfo("RemoteConfigConnection: flags bannerRightDisplay=" + BannerHandler + " bannerDisplayB2=" +
                  BannerHandlerB2 + " customBannerDisplay=" + CustomBannerHandler +
                  " interstitialDisplay=" + InterstitialHandler + " openAppDisplay=" + OpenAppHandler);
  // Ends a round still waiting out its 15 s, which would otherwise keep restarting itself without
  // requesting anything.
  stopAllSequences();
}

void RemoteConfigConnection::describe(engine::TypeInfo<RemoteConfigConnection>& t) {
  using Self = RemoteConfigConnection;
  t.field("BannerHandler", &Self::BannerHandler)
      .field("BannerHandlerB2", &Self::BannerHandlerB2)
      .field("CustomBannerHandler", &Self::CustomBannerHandler)
      .field("InterstitialHandler", &Self::InterstitialHandler)
      .field("OpenAppHandler", &Self::OpenAppHandler)
      .field("connectionBuild", &Self::connectionBuild);
}
