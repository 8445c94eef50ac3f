#pragma once

// The publisher's ad unit identifiers: the network's prefix, the publisher's account number, a slash
// and the unit's own number. These are placeholders that no network knows; the publisher puts their
// own in before a release.
namespace AdUnitIds {
inline constexpr const char* kBanner = "house-pub-0000000000000000/0000000001";
inline constexpr const char* kInterstitial = "house-pub-0000000000000000/0000000002";
}  // namespace AdUnitIds
