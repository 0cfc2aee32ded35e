#pragma once

// The save message and its parts, as protoc generates them from proto/PlayerGameData.proto.
#include "proto/PlayerGameData.pb.h"

namespace vellomar {

using PlayerGameData = Vellox::PlayerGameData;
using WorldData = Vellox::WorldData;
using StoreData = Vellox::StoreData;
using StorePurchaseData = Vellox::StorePurchaseData;

}  // namespace vellomar
