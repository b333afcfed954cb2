// Entry routine of the entity-attribute editing link, which the link table wires.
#pragma once

void edit_entity_attributes();
