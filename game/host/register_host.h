#pragma once

namespace brondix {

void RegisterHostComponents();

}  // namespace brondix
