// A low layer's file calling up into the layer above through its own declaration.
int fixtureHigh();

int fixtureLow() {
    return fixtureHigh() + 1;
}
