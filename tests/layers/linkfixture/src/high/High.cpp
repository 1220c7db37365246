// The layer above, which may call down.
int fixtureLow();

int fixtureHigh() {
    return 1;
}

int fixtureBoth() {
    return fixtureLow();
}
