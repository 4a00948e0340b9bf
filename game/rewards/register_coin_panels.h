#pragma once
// The drawn panels of the online-time reward and the video coins, as scene components.
namespace brondix {
void RegisterCoinPanelComponents();
}
