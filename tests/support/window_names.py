"""The names a screen reader meets in the calculator window, as the tests
that read it expect them: the window's caption, the entry boxes (named
after the labels beside them), the buttons and the menu items, by the
widgets' object names."""

CAPTION = "Brenholm - Energy Savings Calculator"

ENTRY_NAMES = {
    "txtSize": "Size of Exchanger (BTU/hour)",
    "txtRate": "Rate of Energy ($/1,000,000 BTU)",
    "txtEfficiency": "Boiler efficiency (%)",
    "txtHours": "Number of hours running per day",
    "txtDays": "Number of days used per year",
    "txtCost": "Cost of Exchanger",
    "txtComments": "Comments",
}

BUTTON_NAMES = {"cmdCalc": "Calculate", "cmdRecovery": "Cost Recovery", "cmdReset": "Reset",
                "cmdHelp": "Help", "cmdExit": "Exit"}

MENU_ITEM_NAMES = ["File", "Print", "Contact Us"]
