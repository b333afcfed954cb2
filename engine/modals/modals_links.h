// Entity attribute editing link (stand-in until the modals commands are built).
#pragma once

void edit_entity_attributes();
