#pragma once

namespace vellomar {

class ScriptDriver;

// `ads next loaded|unloaded|watched|closed-early|display-failure [COUNT]`: the desktop
// advertisement stand-in's next outcomes, instead of its configured chances.
void RegisterAdsScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
