// The base ship's four workshops: each trigger opens its own screen.
#pragma once

#include "core/workshop_zone.h"

// The zones differ only in the screen they name; the rest of their behaviour comes from
// WorkshopZone.
class WorkShop_Shop : public WorkshopZone {
    ENG_TYPE(WorkShop_Shop, WorkshopZone)
  protected:
    ModalScreen* Screen() const override;
};

class WorkShop_Skill : public WorkshopZone {
    ENG_TYPE(WorkShop_Skill, WorkshopZone)
  protected:
    ModalScreen* Screen() const override;
};

class WorkShop_Modules : public WorkshopZone {
    ENG_TYPE(WorkShop_Modules, WorkshopZone)
  protected:
    ModalScreen* Screen() const override;
};

// Spelled with a small s, unlike its three siblings, so a case-sensitive search for WorkShop_ does
// not find it.
class Workshop_Armor : public WorkshopZone {
    ENG_TYPE(Workshop_Armor, WorkshopZone)
  protected:
    ModalScreen* Screen() const override;
};
