#pragma once

namespace brondix {

void RegisterLangComponents();

}  // namespace brondix
