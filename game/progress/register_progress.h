#pragma once

namespace brondix {

void RegisterProgressComponents();

}  // namespace brondix
