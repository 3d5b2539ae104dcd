// The side windows on a fresh bank, with the null simulator control.
